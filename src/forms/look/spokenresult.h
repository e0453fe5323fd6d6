// The result line as assistive technology reads it. On screen the result is a row of label cells
// ("R=", "4,", "7", "KOhmů", "5%"); read one by one they make little sense, and an empty cell
// would be read under the name of the group box around it. So the head label "R=" carries the
// whole line as one sentence, in the words a person would say ("Odpor 4,7 KOhmů, tolerance 5%"),
// a cell is read with its own text only, and an empty or hidden cell is not read at all.
#pragma once

#include <QString>

#include <array>

class QLabel;

namespace forms {

// What the head reads for the cells shown: the visible value cells joined as the value is written
// ("4," "7" "KOhmů" -> "4,7 KOhmů"), then the tolerance and the temperature coefficient when set.
QString SpokenResult(const std::array<const QLabel *, 5> &cells, const QLabel &tolerance,
                     const QLabel &coefficient);

// Makes head read the result line made of these labels, and the cells read as described above.
void MakeResultLineSpoken(QLabel &head, const std::array<QLabel *, 5> &cells, QLabel &tolerance,
                          QLabel &coefficient);

// Tells assistive technology that the result line reads anew (after an evaluation: always; after
// a reset: only when its text changed).
enum class Announce { Always, WhenChanged };
void AnnounceResultLine(QLabel &head, Announce when);

} // namespace forms

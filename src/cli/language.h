// The commands' language. Their messages are Czech, the source strings, and English where the
// locale asks for English (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as GNU gettext reads them): the
// English catalogue (po/en.po) is installed beside the program, in share/locale. Only
// LC_MESSAGES and LC_CTYPE are taken from the environment; no number is read or written through
// the C library's locale. What the window shows (colourcode's texts) stays Czech here too; under
// English the readable line and the encoder's colour names are written the English way.
#pragma once

#include "colourcode/colourcode.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a Czech message for the catalogue where it is translated later (xgettext --keyword=N_).
#define N_(czech) czech

namespace cli {

inline constexpr const char *TextDomain = "pruhomat";

// Sets LC_MESSAGES and LC_CTYPE from the environment and opens the catalogue of the installation
// the running program belongs to. Until it runs (in tests of the functions), everything is Czech.
void SetUpLanguage();

// Whether the messages are English: the locale asked for it and the catalogue was found.
bool English();

// The message in the messages' language; `czech` is the source string (xgettext --keyword=Tr).
const char *Tr(const char *czech);

// The pattern with each "%s" replaced by the next argument, "%N$s" by the Nth, "%%" by "%": the
// arguments of a translated message may stand in another order. Numbers are handed in as text.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// A reading as the messages' language writes it: the window's line in Czech
// ("68,0 GOhmů 0,25% 100 ppm/°C"); in English with a decimal point, a 0 before a leading point and
// the unit symbols ("68.0 GΩ 0.25% 100 ppm/°C", ",10 Ohmů" → "0.10 Ω"). A point whose digit in
// front is missing stays without one (",7 KOhmů" → ".7 kΩ"): the 0 would be a wrong reading.
std::string ReadingLine(const colourcode::Reading &reading);
// A value the same way: "4,7 KOhmů" or "4.7 kΩ".
std::string ValueLine(colourcode::Decimal ohms);
// A number the same way: "0,5" or "0.5".
std::string NumberLine(colourcode::Decimal value);

// A colour's name as the messages' language writes it: the window's Czech name, or the English
// name in lower case.
std::string_view ColourWord(colourcode::BandColour colour);

} // namespace cli

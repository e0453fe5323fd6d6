// The accessible interfaces of the result line's labels and the announcement of a new result.
#include "forms/look/spokenresult.h"

#include "colourcode/colourcode.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace forms {
namespace {

const QString SpeakerName = QStringLiteral("ResultLineSpeaker");
const char *const CellProperty = "pruhomatResultCell";

bool Shown(const QLabel &label) {
    return !label.isHidden() && !label.text().isEmpty();
}

// Holds, for the head label, the cells it reads and the text it last announced.
class Speaker final : public QObject {
public:
    Speaker(QLabel &head, const std::array<QLabel *, 5> &cells, QLabel &tolerance,
            QLabel &coefficient)
        : QObject(&head), Cells{cells[0], cells[1], cells[2], cells[3], cells[4]},
          Tolerance(tolerance), Coefficient(coefficient) {
        setObjectName(SpeakerName);
    }

    QString Text() const { return SpokenResult(Cells, Tolerance, Coefficient); }

    std::array<const QLabel *, 5> Cells;
    const QLabel &Tolerance;
    const QLabel &Coefficient;
    QString Announced;
};

Speaker *SpeakerOf(const QObject *head) {
    return static_cast<Speaker *>(
        head->findChild<QObject *>(SpeakerName, Qt::FindDirectChildrenOnly));
}

// The head "R=": read as the whole line.
class HeadInterface final : public QAccessibleWidget {
public:
    explicit HeadInterface(QLabel *head) : QAccessibleWidget(head, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return SpeakerOf(object())->Text();
        return QAccessibleWidget::text(t);
    }
};

// A cell: its own text while it is shown; nothing, and marked invisible, while it is empty or
// hidden, so that it is neither read nor named after the group box around it.
class CellInterface final : public QAccessibleWidget {
public:
    explicit CellInterface(QLabel *cell) : QAccessibleWidget(cell, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto &cell = static_cast<const QLabel &>(*widget());
        if (!Shown(cell))
            return QString();
        return t == QAccessible::Name ? cell.text() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!Shown(static_cast<const QLabel &>(*widget())))
            state.invisible = true;
        return state;
    }
};

QAccessibleInterface *ResultLineFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QLabel"))
        return nullptr;
    auto *label = static_cast<QLabel *>(object);
    if (SpeakerOf(label))
        return new HeadInterface(label);
    if (label->property(CellProperty).toBool())
        return new CellInterface(label);
    return nullptr;
}

// The factory is asked only for objects without an interface yet; one made before the label
// joined the result line is dropped so that the next query makes the right one. (Asking is cheap:
// the factory answers for these labels at once.)
void UseResultLineInterface(QLabel &label) {
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(&label);
    if (made && !dynamic_cast<HeadInterface *>(made) && !dynamic_cast<CellInterface *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

QString SpokenResult(const std::array<const QLabel *, 5> &cells, const QLabel &tolerance,
                     const QLabel &coefficient) {
    QString value;
    for (const QLabel *cell : cells) {
        if (!Shown(*cell))
            continue;
        // Digits, "0" cells and the comma make one number; the unit word follows it as a word.
        if (colourcode::IsUnitWord(cell->text().toStdString()) && !value.isEmpty())
            value += QLatin1Char(' ');
        value += cell->text();
    }
    // A value written from its comma on (",47 Ohmů") is said with its leading nought.
    if (value.startsWith(QLatin1Char(',')))
        value.prepend(QLatin1Char('0'));
    QString spoken =
        value.isEmpty() ? QStringLiteral("Odpor: žádná hodnota") : QStringLiteral("Odpor ") + value;
    if (Shown(tolerance))
        spoken += QStringLiteral(", tolerance ") + tolerance.text();
    if (Shown(coefficient))
        spoken += QStringLiteral(", teplotní koeficient ") + coefficient.text();
    return spoken;
}

void MakeResultLineSpoken(QLabel &head, const std::array<QLabel *, 5> &cells, QLabel &tolerance,
                          QLabel &coefficient) {
    static const bool installed = [] {
        QAccessible::installFactory(ResultLineFactory);
        return true;
    }();
    (void)installed;
    auto *speaker = new Speaker(head, cells, tolerance, coefficient);
    speaker->Announced = speaker->Text();
    for (QLabel *cell :
         {cells[0], cells[1], cells[2], cells[3], cells[4], &tolerance, &coefficient}) {
        cell->setProperty(CellProperty, true);
        UseResultLineInterface(*cell);
    }
    UseResultLineInterface(head);
}

void AnnounceResultLine(QLabel &head, Announce when) {
    Speaker *speaker = SpeakerOf(&head);
    const QString text = speaker->Text();
    if (when == Announce::WhenChanged && text == speaker->Announced)
        return;
    speaker->Announced = text;
    QAccessibleEvent event(&head, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace forms

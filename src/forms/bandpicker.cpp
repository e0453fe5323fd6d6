// The band picker: its typing field, made without a completer.
#include "forms/bandpicker.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace forms {

BandPicker::BandPicker(QWidget *parent) : QComboBox(parent) {
    // The picker is made editable through a field that already has a (model-less) completer, so
    // that the picker does not build its default completer and proxy models only to drop them
    // (README, "Start-up"). The picker drops this completer again at once, so one serves all of
    // them in turn.
    static QPointer<QCompleter> noCompletion;
    if (!noCompletion)
        noCompletion = new QCompleter(qApp);
    auto *field = new QLineEdit(this);
    field->setCompleter(noCompletion);
    setLineEdit(field);
    setCompleter(nullptr);
}

} // namespace forms

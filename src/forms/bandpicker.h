// BandPicker: the editable drop-down list of a band position, as the tab sheets' forms make it.
#pragma once

#include <QComboBox>

namespace forms {

// An editable picker whose typed text stays exactly as typed: no completion, no case folding.
// Its typing field is made with it, so that the field stands beside it in the focus chain.
class BandPicker final : public QComboBox {
public:
    explicit BandPicker(QWidget *parent = nullptr);
};

} // namespace forms

// The small pictures of the notes panes' glyph buttons, drawn in code so that they stay sharp
// and need no picture files: open, save, find and wrap.
#pragma once

#include <QIcon>

namespace forms {

QIcon OpenGlyph();
QIcon SaveGlyph();
QIcon FindGlyph();
QIcon WrapGlyph();

} // namespace forms

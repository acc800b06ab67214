#pragma once
// Word wrap in a target's current font: the one routine with which a report both
// measures and draws wrapped cells, so both agree on the line count. Breaks come
// after blanks (the blanks stay at the end of their line, as in a multi-line edit
// box); a word wider than the width is broken between characters; CR LF pairs in
// the text are hard breaks.

#include "Zeichenziel.h"

#include <QString>
#include <QStringList>

namespace Textumbruch {
QStringList Zeilen(const Zeichenziel &Target, const QString &text, double breite);
}

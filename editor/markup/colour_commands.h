#pragma once
// Colours as HTML writes them.

#include <QString>
#include <QtGlobal>

// The hex colour text of a colour value 0x00BBGGRR: six upper-case digits
// RRGGBB; the top byte is dropped.
QString hexColourText(quint32 colorRef);

#pragma once
// The installer's pictures, drawn in code: the dialog icons DISK, Ja and
// nein (32 x 32) and the exit button's Exit1 and Exit2 (96 x 64).

#include <QPixmap>

QPixmap DiskIcon();
QPixmap YesIcon();
QPixmap NoIcon();
// The raised button with the rocker switch: up with a green lamp (Exit1) or
// thrown with a red lamp (Exit2).
QPixmap ExitPicture(bool pressed);

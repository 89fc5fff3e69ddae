#pragma once
// The artwork of the homepage wizard, drawn in sixteen colours: a side
// picture for each of its three pages and the triangles of its paging
// buttons.

#include <QPixmap>

// The size of the side pictures.
inline constexpr int kSidePictureWidth = 105;
inline constexpr int kSidePictureHeight = 217;

// The side picture of page 0 (welcome), 1 (the form) or 2 (finished).
QPixmap drawWizardPicture(int page);
// A 16 x 16 triangle pointing left or right, on a transparent ground.
QPixmap drawPagingTriangle(Qt::ArrowType direction);

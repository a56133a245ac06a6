#pragma once
// The measurement view: the channels' measurement records as text blocks, drawn from the
// records over the plot or as the parameters window's picture.
#include "engine/state/MainWindowState.h"
#include "quorvi/WinTypes.h"

#include <QImage>

class QPainter;

// The ticked channels' blocks in `area`: inWindow, laid out in `columns` columns from the
// area's corner in the button text's colour; otherwise over the plot in the plot's text colour,
// as many as fit. Nothing without a ticked parameter box.
void DrawInfoView(const MainWindowState& state, QPainter& canvas, const RECT& area, int columns, bool inWindow);

// The parameters window's picture: the measurement view laid out in `columns` columns on the
// button-face colour; a null image when no parameter box is ticked.
QImage InfoViewPicture(const MainWindowState& state, int columns);

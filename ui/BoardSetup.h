#pragma once
// What a board's set-up shows: the notice while the driver works, and the question to connect a
// board that its set-up found away.
class QWidget;

// The notice shown (as a child of owner) or taken away.
void ShowBoardSetupNotice(QWidget& owner, bool shown, int language);
// Asks the user, modally, to check the board's connection.
void AskToConnectBoard(QWidget& owner, int language);

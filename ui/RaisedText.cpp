/*
 * Offsets the pair by opposite one-pixel content margins and recolours each label's text from its
 * own palette: the shadow Dark, the text ButtonText.
 */
#include "ui/RaisedText.h"

#include <QLabel>

void ShadeRaisedText(QLabel* text, QLabel* shadow)
{
    shadow->setContentsMargins(1, 1, 0, 0);
    text->setContentsMargins(0, 0, 1, 1);
    QPalette grey = shadow->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Dark));
    shadow->setPalette(grey);
    QPalette plain = text->palette();
    plain.setColor(QPalette::WindowText, plain.color(QPalette::ButtonText));
    text->setPalette(plain);
}

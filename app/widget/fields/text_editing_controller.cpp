/*
 * Holds a field's text; the setter's equality check stops the echo between an input and a
 * controller bound both ways.
 */
#include "app/widget/fields/text_editing_controller.h"

TextEditingController::TextEditingController(QObject* parent) : QObject(parent) {}

TextEditingController::TextEditingController(const QString& text, QObject* parent) : QObject(parent), m_text(text) {}

void TextEditingController::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

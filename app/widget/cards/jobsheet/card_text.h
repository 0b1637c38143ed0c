#pragma once
// A text of a list card in up to `maxLines` lines, the last one cut with an ellipsis.

#include "app/widget/app_text_style.h"

#include <QWidget>

class CardText : public QWidget {
    Q_OBJECT
public:
    CardText(const QString& text, const AppTextStyle& style, int maxLines = 1, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The lines as drawn at the current width.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
    AppTextStyle m_style;
    int m_maxLines;
};

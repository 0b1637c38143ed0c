#pragma once
// Plain text wrapped to at most `maxLines` lines, the last one cut with an ellipsis when the
// text does not fit.

#include "app/widget/app_text_style.h"

#include <QWidget>

class LineClampLabel : public QWidget {
    Q_OBJECT
public:
    LineClampLabel(const QString& text, const AppTextStyle& style, int maxLines, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int maxLines() const { return m_maxLines; }
    // The lines as drawn at the current width (the last one elided when cut).
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
    AppTextStyle m_style;
    int m_maxLines;
    // The lines of the last width asked: a layout asks its height, then the paint its lines.
    mutable int m_linesWidth = -1;
    mutable QStringList m_lines;
};

#pragma once
// The empty state of the notification and login-device lists: an icon in a light grey tile,
// a bold line and a grey line under it, centred.

#include "app/widget/common/screen_glyphs.h"

#include <QWidget>

class QLabel;

class IconEmptyState : public QWidget {
    Q_OBJECT
public:
    IconEmptyState(ScreenGlyph glyph, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

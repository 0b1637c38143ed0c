#pragma once
// The text of an input field, held apart from the widget so that the form's controller can
// read and set it. A field creates its own when the caller lends none, and deletes only what
// it created.
//
//   auto* name = new TextEditingController(this);
//   new BorderTextField({.controller = name, .hint = "Customer Name"});
//   name->setText("Asha");   // the field follows

#include <QObject>
#include <QString>

class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(QObject* parent = nullptr);
    explicit TextEditingController(const QString& text, QObject* parent = nullptr);

    QString text() const { return m_text; }
    // Notifies only when the text differs.
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

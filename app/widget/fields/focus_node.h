#pragma once
// A field's handle on the keyboard focus, which a caller may lend to a field to focus it from
// outside, to hear its focus changes, or to see its keys first. A field attaches its inner
// input to the node; a node lent to a field stays the caller's.
//
//   auto* node = new FocusNode(this);
//   node->setOnKeyEvent([](QKeyEvent* e) { return e->key() == Qt::Key_F2 && (open(), true); });
//   new BorderTextField({.hint = "Vehicle Number", .focusNode = node});
//   node->requestFocus();

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

class FocusNode : public QObject {
    Q_OBJECT
public:
    // Returns true when it handled the key; the field then does nothing more with it.
    using KeyHandler = std::function<bool(QKeyEvent*)>;

    explicit FocusNode(QObject* parent = nullptr);

    void setOnKeyEvent(KeyHandler handler) { m_onKeyEvent = std::move(handler); }
    const KeyHandler& onKeyEvent() const { return m_onKeyEvent; }

    // The widget that takes the focus for this node (the field's input), followed from now on.
    void attach(QWidget* widget);
    QWidget* widget() const;

    bool hasFocus() const;
    // Attached to a widget that is shown and enabled.
    bool canRequestFocus() const;
    void requestFocus();
    void unfocus();

signals:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyHandler m_onKeyEvent;
    QPointer<QWidget> m_widget;
};

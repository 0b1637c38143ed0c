/*
 * Builds the form for one account group and carries its input to the save. The fields share the
 * text controllers and validity flags of AccountGroupController, so the constructor fills or
 * resets that controller before it creates them, and bx::obx bindings copy later changes back into
 * the fields' props. The save button, Enter and the submit shortcut all meet in submitSoon, which
 * starts _handleSubmit: validate first, then save. Leaving by the back button, Escape or the back
 * shortcut goes through close. Shortcuts are registered at each show and removed in the
 * destructor.
 */
#include "app/widget/screen/account/ui/group_form.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/account_group_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon crossIcon()
{
    // 40 device pixels at a ratio of 2 make a 20 by 20 icon. The ratio is set before painting, so
    // the painter works in those logical units and a 20 by 20 rectangle fills the whole pixmap.
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MaterialIcons::paint(p, QStringLiteral("close"), QRectF(0, 0, 20, 20), QColor(0xFF6B7280));
    return QIcon(pixmap);
}

// True for a plain Return or Enter. The keypad's Enter key arrives with KeypadModifier set, so
// that flag is masked out first; Shift+Enter or Ctrl+Enter still does not count.
bool isEnter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

} // namespace

// The order matters: controller state first, then the fields that read it, then the layouts, and
// last the tab order and event filters, which need the finished inputs.
GroupForm::GroupForm(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_c(bx::screenController<AccountGroupController>())
{
    setObjectName(QStringLiteral("groupForm"));
    m_c->screenContext = this;
    // The controller is shared, so it may still hold the values of a group edited earlier. An add
    // therefore resets it rather than assuming it is empty.
    if (m_props.group)
        m_c->populateForm(*m_props.group);
    else
        m_c->resetForm();
    // Opened before any list loaded them: the under groups come now.
    if (m_c->underGroups.peek().isEmpty())
        bx::startDetached(m_c->fetchUnderGroups(), QStringLiteral("under groups for the group form"));

    const QPointer<AccountGroupController> c = m_c;
    const QPointer<GroupForm> self(this);

    m_name = new BorderTextField({.controller = c->nameController,
                                  .label = QStringLiteral("Group Name"),
                                  .hint = QStringLiteral("Search Group Name"),
                                  .formatters = {AllCapsWithSpaceInputFormatter{}},
                                  .onChanged = [c](const QString& text) {
                                      if (!c)
                                          return;
                                      // Any typing clears the error mark at once, even when the
                                      // name becomes empty; the field is then just not valid, and
                                      // is checked again on the next submit.
                                      c->nameValid.set(!text.isEmpty());
                                      c->nameError.set(false);
                                  }});
    m_name->setObjectName(QStringLiteral("groupNameField"));
    bx::obx(m_name, [c, field = m_name] {
        if (!c)
            return;
        // Both flags are read on every run, before the untracked scope, so a change to either one
        // updates the field. Joining them in a short-circuit expression could skip a read and lose
        // that dependency.
        const bool error = c->nameError(), valid = c->nameValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });

    m_header = new BorderTextField({.controller = c->displayNameController,
                                    .label = QStringLiteral("Group Header"),
                                    .hint = QStringLiteral("Enter Description"),
                                    .formatters = {AllCapsWithSpaceInputFormatter{}},
                                    .onChanged = [c](const QString& text) {
                                        if (c)
                                            c->displayNameValid.set(!text.isEmpty());
                                    }});
    m_header->setObjectName(QStringLiteral("groupHeaderField"));
    // Same pattern as the name field, but with no error flag: the header only ever shows as valid
    // or neutral from here.
    bx::obx(m_header, [c, field = m_header] {
        if (!c)
            return;
        const bool valid = c->displayNameValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) { p.isValid = valid; });
    });

    m_sequence = new BorderTextField({.controller = c->sequenceController,
                                      .label = QStringLiteral("Sequence"),
                                      .keyboardType = TextInputType::Number});
    m_sequence->setObjectName(QStringLiteral("groupSequenceField"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("groupFormContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("GROUP DETAILS")));
    column->addWidget(FormUIHelper::buildRedesignCard({m_name, buildUnderGroupField(), FormUIHelper::buildRedesignRow({m_header, m_sequence})}));
    // One button for both modes, placed below: inline it sits in the column under the card with
    // 16px side margins, and on a page of its own it becomes the frame's bottom bar.
    QWidget* button = _buildUnifiedButton();
    QWidget* bottomBar = nullptr;
    if (m_props.isInline) {
        column->addSpacing(24);
        auto* holder = new QWidget;
        auto* line = new QVBoxLayout(holder);
        line->setContentsMargins(16, 0, 16, 0);
        line->addWidget(button);
        column->addWidget(holder);
    } else {
        bottomBar = button;
    }
    column->addStretch(1);

    QWidget* wrapper = FormUIHelper::buildRedesignFormWrapper(content, this, false, true);
    // An inline form gets no app bar, as it sits inside a page. The callback tests self because it
    // is held by another widget.
    QWidget* appBar = m_props.isInline ? nullptr : customAppBar(this, title(), {.onBackPressed = [self] {
                                                                                   if (self)
                                                                                       self->close();
                                                                               }});
    m_frame = new WebFormLayout({.child = wrapper,
                                 .maxWidth = kMaxWidth,
                                 .isEmbedded = m_props.isInline,
                                 .appBar = appBar,
                                 .bottomBar = bottomBar,
                                 .title = title(),
                                 .breadcrumbs = QStringList{QStringLiteral("Account Master"), QStringLiteral("Group Manage"), title()},
                                 .onBack = [self] {
                                     if (self)
                                         self->close();
                                 }},
                                this);
    // The frame joins the form here, before the tab order is set, because setTabOrder only works
    // between widgets of the same window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    // Tab follows the layout: name, under group, header, sequence, save.
    setTabOrder(m_name->input(), m_underGroup->input());
    // Each call places the second widget right after the first, so the pairs must run in sequence;
    // linking a later pair first would let an earlier call pull the chain apart.
    setTabOrder(m_underGroup->input(), m_header->input());
    setTabOrder(m_header->input(), m_sequence->input());
    setTabOrder(m_sequence->input(), m_save);

    // A key press reaches the focused input before the form, and the input may consume it. The
    // filter lets eventFilter see Enter first.
    for (BorderTextField* field : {m_name, m_header, m_sequence})
        field->input()->installEventFilter(this);
    m_underGroup->input()->installEventFilter(this);
}

// The registered shortcuts point at this form, so they are withdrawn when it goes.
GroupForm::~GroupForm() { WebShortcutHelper::instance().unregister(this); }

QString GroupForm::title() const { return m_props.group ? QStringLiteral("Edit Group") : QStringLiteral("Add Group"); }

// Creates m_clear and m_underGroup together, since the button is the field's suffix. The
// constructor uses m_underGroup for the tab order and the event filter, so this has to run before
// those steps.
QWidget* GroupForm::buildUnderGroupField()
{
    const QPointer<AccountGroupController> c = m_c;
    m_clear = new QToolButton;
    m_clear->setObjectName(QStringLiteral("clearUnderGroupButton"));
    m_clear->setIcon(crossIcon());
    m_clear->setIconSize(QSize(20, 20));
    m_clear->setFixedSize(32, 32);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 16px; }"
                                          "QToolButton:hover, QToolButton:focus { background: #F3F4F6; }"));
    m_underGroup = new ModernSuggestionField<AccountMasterData>(
        {.controller = c->underGroupController,
         .label = QStringLiteral("Under Group"),
         .hint = QStringLiteral("Select Under Group"),
         .itemText = [](const AccountMasterData& g) { return g.name.value_or(QString()); },
         .onSearch = [c](const QString& text) {
             if (c)
                 c->filterUnderGroups(text);
         },
         .onSelected = [c](const AccountMasterData& g) {
             if (c)
                 c->chooseUnderGroup(g);
         },
         .suffix = m_clear,
         .debounce = kUnderGroupDelayMs});
    m_underGroup->setObjectName(QStringLiteral("underGroupField"));
    // The field is the connection's context object, so Qt drops the connection when the field is
    // destroyed.
    connect(m_clear, &QToolButton::clicked, m_underGroup, [c] {
        if (c)
            c->clearUnderGroup();
    });
    auto* field = m_underGroup;
    auto* clear = m_clear;
    bx::obx(field, [c, field, clear] {
        if (!c)
            return;
        QString label = QStringLiteral("Under Group");
        // The label names the place of the chosen group: if its hierarchy text is "Assets", it
        // reads "Under Group (Assets)". With no selection, an id not in the list, or an empty
        // hierarchy text, it stays "Under Group". The list is read inside this branch, so it
        // becomes a dependency only while an id is selected.
        if (const std::optional<qint64> id = c->selectedUnderGroupId()) {
            for (const AccountMasterData& g : c->underGroups()) {
                if (g.id == id) {
                    if (const QString where = g.displayHierarchyWithoutName(); !where.isEmpty())
                        label = QStringLiteral("Under Group (") + where + QLatin1Char(')');
                    break;
                }
            }
        }
        // The rows are collected before the untracked scope, so a new filter result runs this
        // binding again, and are then moved into the props.
        std::vector<AccountMasterData> rows;
        for (const AccountMasterData& g : c->filteredUnderGroups())
            rows.push_back(g);
        const bool valid = c->underGroupValid(), loading = c->isLoading();
        // The clear button follows the selected name, while the label above follows the selected
        // id.
        const bool showClear = !c->selectedUnderGroupName().isEmpty();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](ModernSuggestionField<AccountMasterData>::Props& p) {
            p.label = label;
            p.suggestions = std::move(rows);
            p.isValid = valid;
            p.isLoading = loading;
        });
        clear->setVisible(showClear);
    });
    return m_underGroup;
}

// Returns the shake wrapper, not the button, so the wrapper is what goes into the layout.
// _handleSubmit hands the same wrapper to the validation. The button's loading state is tied to
// the controller's isLoading, which the under-group field shows too.
QWidget* GroupForm::_buildUnifiedButton()
{
    const QPointer<GroupForm> self(this);
    m_save = new NormalButton({.onPressed = [self] { if (self) self->submitSoon(); },
                               .text = m_props.group ? QStringLiteral("Update Group") : QStringLiteral("Save Group"),
                               .fontSize = 16,
                               .fontWeight = 500,
                               .height = 54,
                               .isLoading = {m_c.data(), m_c->isLoading}});
    m_save->setObjectName(QStringLiteral("saveGroupButton"));
    m_shake = new ShakeWidget(m_save);
    m_shake->setObjectName(QStringLiteral("saveGroupShake"));
    return m_shake;
}

// Lets plain callbacks and key handlers start the coroutine without waiting for it.
void GroupForm::submitSoon() { bx::startDetached(_handleSubmit(), QStringLiteral("group form save")); }

// Runs in two steps with a wait between them. Either the form or the controller can be destroyed
// during that wait, so both are held through QPointers and members are reached through self
// afterwards.
QCoro::Task<void> GroupForm::_handleSubmit()
{
    const QPointer<GroupForm> self(this);
    const QPointer<AccountGroupController> c = m_c;
    // A second Enter or click while a save is running ends here, so the group is not sent twice.
    if (!c || c->isSaving())
        co_return;
    // Holds its own QPointer and reports a failed check if the controller is gone, which stops the
    // save.
    const FormValidationUX::SyncValidator check = [c] { return c && c->validateGroupForm(); };
    if (!co_await FormValidationUX::runValidation(this, m_shake, check))
        co_return;
    if (!self || !c)
        co_return;
    // No id is passed when adding, or when the edited group has none; otherwise the id tells
    // saveGroup which group is meant.
    const std::optional<qint64> id = self->m_props.group ? self->m_props.group->id : std::nullopt;
    co_await c->saveGroup(self, id, self->m_props.onSaved);
}

void GroupForm::close()
{
    if (m_props.onClose) {
        // Called through a copy because the callback may delete this form, and m_props.onClose
        // with it, while it is still running. Nothing after the call touches a member.
        const auto onClose = m_props.onClose;
        onClose();
        return;
    }
    AppNavigation::back();
}

void GroupForm::registerShortcuts()
{
    const QPointer<GroupForm> self(this);
    // Builds on the configuration beneath: back, submit and the form-page flag are replaced, and
    // the rest is carried over by copyWith. Both callbacks test self, since they are stored
    // outside the form.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack = [self] { if (self) self->close(); },
                                 .onSubmit = [self] { if (self) self->submitSoon(); },
                                 .isFormPage = true});
    });
}

void GroupForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    registerShortcuts();
    // Shortcuts are registered at every show, but the name field takes focus only at the first, so
    // coming back to the form leaves the focus alone.
    if (m_focused)
        return;
    m_focused = true;
    const QPointer<GroupForm> self(this);
    // Focus waits for the next frame, and the form may be hidden or gone by then, hence both
    // tests.
    bx::afterFrame(this, [self] {
        if (self && self->isVisible())
            self->m_name->requestFocus();
    });
}

bool GroupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter saves from any field, except while the under-group list is open, where it picks.
        if (isEnter(key)) {
            // Returning false passes Enter on to the input, so the open list can use it. With the
            // list closed, Enter in this field saves as in the others.
            if (m_underGroup && watched == m_underGroup->input() && m_underGroup->isPanelShown())
                return false;
            submitSoon();
            // Returning true consumes the key. Otherwise it could travel on from the input to
            // keyPressEvent and call submitSoon a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Receives the keys that the focused child left unhandled. Escape closes only without modifiers,
// so Shift+Escape goes to the base class. Accepted keys stop here and do not reach the page around
// an inline form.
void GroupForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    // Catches Enter when focus is on something other than the four filtered inputs.
    if (isEnter(event)) {
        submitSoon();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

/*
 * Keeps three widgets in one stack and lets present() choose the page again after a model reset,
 * an insertion or removal of rows, or a change of the loading flag.
 */
#include "app/widget/list/list_pane.h"

#include "app/widget/list/card_list_view.h"

#include <QStackedLayout>

ListPane::ListPane(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    m_stack = new QStackedLayout(this);
    for (QWidget* w : {m_props.loading, m_props.empty, static_cast<QWidget*>(m_props.list)})
        m_stack->addWidget(w);
    // The connections go to the model held here, so the list needs its model before the pane is
    // built.
    QAbstractItemModel* model = m_props.list->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { present(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { present(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { present(); });
    m_props.isLoading.follow(this, [this](bool) { present(); });
    present();
}

QWidget* ListPane::shown() const { return m_stack->currentWidget(); }

void ListPane::present()
{
    const bool loading = m_props.isLoading.peek(false);
    const bool rows = m_props.list->model()->rowCount() > 0;
    // With 5 rows and a load running, the rows stay unless loadingHidesRows is set.
    if (loading && (!rows || m_props.loadingHidesRows))
        m_stack->setCurrentWidget(m_props.loading);
    else
        m_stack->setCurrentWidget(rows ? static_cast<QWidget*>(m_props.list) : m_props.empty);
}

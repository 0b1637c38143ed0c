#pragma once
// An item model over an observable list, for list and table views with virtual rows: the
// view asks only for the rows it shows, and a change reaches it as the least the model can
// say about it.
//
//   auto* model = new bx::RxListModel<Row>([c] { return c->rows.value(); },
//       {.sameRow = [](const Row& a, const Row& b) { return a.id == b.id; },
//        .equal = [](const Row& a, const Row& b) { return a.id == b.id && a.isRead == b.isRead; },
//        .columns = {{"Title", [](const Row& r, int role) { return role == Qt::DisplayRole ? QVariant(r.title) : QVariant(); }}}},
//       view);
//
// `source` runs as an obx owned by the model: whenever an observable it read changes, the
// rows are read again and compared with the rows shown:
// - a row that differs (`equal`) is one dataChanged of that row alone;
// - rows added after the last one (a next page) are one insert, rows gone from the end one
//   removal; the rows before them are not touched;
// - anything else (a row of another identity at a place, by `sameRow`) resets the model.
// Without `sameRow` a row is its place; without `equal` rows compare with operator== where
// the type has one, and otherwise every row read again counts as changed.
// With no columns the model has one column and the view's delegate draws the row from at().

#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace bx {

template<typename T>
class RxListModel final : public QAbstractTableModel {
public:
    struct Column {
        QString title;
        std::function<QVariant(const T& row, int role)> data;
    };
    struct Options {
        std::function<bool(const T&, const T&)> sameRow{};
        std::function<bool(const T&, const T&)> equal{};
        QList<Column> columns{};
        // Rows that compare equal are taken from the fresh read as well, without a signal:
        // for small rows that share their data with the source, so none keeps an older copy.
        bool takeEqualRows = false;
    };

    explicit RxListModel(std::function<QList<T>()> source, Options options = {}, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_source(std::move(source)), m_options(std::move(options))
    {
        m_reaction = obx(this, [this] { reload(); });
    }
    ~RxListModel() override { m_reaction.dispose(); }

    const QList<T>& rows() const { return m_rows; }
    const T& at(int row) const { return m_rows.at(row); }
    // How often the rows were read again, and how often a change reset the model.
    int reloadCount() const { return m_reloads; }
    int resetCount() const { return m_resets; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max<int>(1, int(m_options.columns.size()));
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() >= m_options.columns.size())
            return {};
        const auto& column = m_options.columns.at(index.column());
        return column.data ? column.data(m_rows.at(index.row()), role) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_options.columns.size())
            return m_options.columns.at(section).title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    bool same(const T& a, const T& b) const { return !m_options.sameRow || m_options.sameRow(a, b); }
    bool equal(const T& a, const T& b) const
    {
        if (m_options.equal)
            return m_options.equal(a, b);
        if constexpr (detail::HasEquality<T>::value)
            return a == b;
        else
            return false;
    }

    void reload()
    {
        QList<T> fresh = m_source();
        ++m_reloads;
        // Views answer these signals at once; what they read is not this model's to follow.
        detail::RxTrackingScope untracked(nullptr);
        const qsizetype common = std::min(m_rows.size(), fresh.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (!same(m_rows.at(i), fresh.at(i))) {
                ++m_resets;
                beginResetModel();
                m_rows = std::move(fresh);
                endResetModel();
                return;
            }
        }
        if (fresh.size() < m_rows.size()) {
            beginRemoveRows({}, int(common), int(m_rows.size() - 1));
            m_rows.resize(common);
            endRemoveRows();
        }
        const int lastColumn = columnCount() - 1;
        for (qsizetype i = 0; i < common; ++i) {
            if (equal(m_rows.at(i), fresh.at(i))) {
                if (m_options.takeEqualRows)
                    m_rows[i] = fresh.at(i);
                continue;
            }
            m_rows[i] = fresh.at(i);
            // One row at a time: a view repaints exactly that row.
            emit dataChanged(index(int(i), 0), index(int(i), lastColumn));
        }
        if (fresh.size() > m_rows.size()) {
            beginInsertRows({}, int(common), int(fresh.size() - 1));
            m_rows = std::move(fresh);
            endInsertRows();
        }
    }

    std::function<QList<T>()> m_source;
    Options m_options;
    QList<T> m_rows;
    Worker m_reaction;
    int m_reloads = 0;
    int m_resets = 0;
};

} // namespace bx

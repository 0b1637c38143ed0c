#pragma once
// Latest wins for a paged list. A first page (or a reset) overtakes every call started before
// it; a further page overtakes nothing, and its reply is dropped once a first page started
// after it, so an older page never lands in a newer list.
//
//   const quint64 ticket = m_pages.startFirstPage();   // or m_pages.startFurtherPage()
//   ... co_await the call ...
//   if (!m_pages.isCurrent(ticket)) co_return;          // the newer call owns the list and flags

#include <QtGlobal>

class PagedGeneration {
public:
    quint64 startFirstPage() { return ++m_generation; }
    quint64 startFurtherPage() const { return m_generation; }
    // Drops every reply still on its way (the list was reset).
    void reset() { ++m_generation; }
    bool isCurrent(quint64 ticket) const { return ticket == m_generation; }

private:
    quint64 m_generation = 0;
};

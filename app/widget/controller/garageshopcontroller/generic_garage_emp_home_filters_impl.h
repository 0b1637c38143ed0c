/*
 * Keeps the job, reminder, appointment, salesmen and lead lists in step with their search text and
 * date range. Each list has its own stored search, status, range, page and has-more values; the
 * members read them, pack them into a HomeListArgs and pass that to the list's fetch coroutine. A
 * new search or an applied range puts the list back to its first page, while a loadMore call asks
 * for the page after the stored one under the same filters. The preset and custom-range setters
 * only store a range, so the matching apply call must follow before the list shows it; the
 * handle...PresetSelection coroutines do both steps.
 */
#pragma once
// The search, next-page and date-range members of GenericGarageEmpHomeController; included
// by the one source that instantiates it, after generic_garage_emp_home_controller_impl.h.

#include "app/utils/date_preset_helper.h"
#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller.h"
#include "platform/state/async.h"

#include <QCoroTask>

// ---- helpers ----

template <class O, class J, class R, class A, class S, class L>
PresetRangeCallback GenericGarageEmpHomeController<O, J, R, A, S, L>::storeInto(RangeSlots range)
{
    // The slots are captured by value, but their members are pointers, so the callback writes into
    // the controller's own state and must not be run after the controller is gone.
    return [range](QDate start, QDate end, const QString& label) {
        // These are three separate writes: between the first and the second, the slots pair the
        // new start with the old end. Read the range only once the callback has returned.
        range.start->set(start);
        range.end->set(end);
        range.label->set(label);
    };
}

// Empties the range and tells the caller whether there was a date to remove, which the
// clear...DateFilter members use to skip a needless fetch. One set end is enough for true; a label
// without any date still gives false.
template <class O, class J, class R, class A, class S, class L>
bool GenericGarageEmpHomeController<O, J, R, A, S, L>::clearRange(RangeSlots range)
{
    // Must be read before the slots are emptied; after that the answer would be false every time
    // and clearing a filter would never reload its list.
    const bool wasSet = range.start->peek().has_value() || range.end->peek().has_value();
    range.start->set(std::nullopt);
    range.end->set(std::nullopt);
    range.label->set(QString());
    return wasSet;
}

// Gathers one list's filters into the argument struct its fetch takes. Search and status come in
// as parameters rather than being read here, so one helper serves all the lists and a search
// update can pass the text it was just given.
template <class O, class J, class R, class A, class S, class L>
HomeListArgs GenericGarageEmpHomeController<O, J, R, A, S, L>::_listArgs(const QString& search, const QString& status, RangeSlots range,
                                                                          int page, bool withDates)
{
    HomeListArgs args{.search = home_detail::nonEmpty(search), .status = home_detail::nonEmpty(status), .page = page};
    // With withDates false the two date fields keep their initial value, whatever the slots hold.
    // The clear...DateFilter members use this for the fetch that follows an emptied range.
    if (withDates) {
        args.startDate = home_detail::dateText(range.start->peek());
        args.endDate = home_detail::dateText(range.end->peek());
    }
    return args;
}

// ---- search ----

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::updateSearch(const QString& text)
{
    // Copied before the new text is stored. Read afterwards, going from "ab" to "" would look like
    // "" to "", and the early return would leave the list filtered by "ab".
    const QString old = jobSearch.peek();
    jobSearch.set(text);
    // Only empty to empty is skipped. Emptying a search still fetches, since the unfiltered list
    // has to come back, and setting the same non-empty text again fetches again.
    if (old.isEmpty() && text.isEmpty())
        return;
    // Paging goes back before the fetch starts. A has-more value left false by the old result
    // would make loadMoreJobs return at once, and a stored page of 4 would make it ask for page 5
    // of the new one.
    jobHasMore.set(true);
    jobPage.set(1);
    // Started detached because this is a plain function that cannot await, so it returns without
    // waiting for the list. The current status and date range go along, so a search narrows the
    // other filters instead of replacing them.
    bx::startDetached(fetchJobList(true, _listArgs(text, jobStatus.peek(), jobRange())), QStringLiteral("job card search"));
}

// Same steps as updateSearch, on the reminder slots: store the text, skip empty to empty, put
// paging back, then fetch without waiting.
template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::updateSearchReminder(const QString& text)
{
    const QString old = reminderSearch.peek();
    reminderSearch.set(text);
    if (old.isEmpty() && text.isEmpty())
        return;
    reminderHasMore.set(true);
    reminderPage.set(1);
    bx::startDetached(fetchReminderList(true, _listArgs(text, reminderStatus.peek(), reminderRange())), QStringLiteral("reminder search"));
}

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::updateSearchAppointment(const QString& text)
{
    const QString old = appointmentSearch.peek();
    appointmentSearch.set(text);
    if (old.isEmpty() && text.isEmpty())
        return;
    appointmentHasMore.set(true);
    appointmentPage.set(1);
    // fetchAppointmentList takes the arguments first and the reset flag second, the reverse of the
    // other list fetches.
    bx::startDetached(fetchAppointmentList(_listArgs(text, appointmentStatus.peek(), appointmentRange()), true),
                      QStringLiteral("appointment search"));
}

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::updateSearchSalesmen(const QString& text)
{
    const QString old = salesmenSearch.peek();
    salesmenSearch.set(text);
    if (old.isEmpty() && text.isEmpty())
        return;
    // Put back ahead of the fetch so that loadMoreSalesmen is not stopped by the end of the
    // previous result.
    salesmenHasMore.set(true);
    salesmenPage.set(1);
    bx::startDetached(fetchSalesmenList(true, _listArgs(text, salesmenStatus.peek(), salesmenRange())), QStringLiteral("salesmen search"));
}

template <class O, class J, class R, class A, class S, class L>
void GenericGarageEmpHomeController<O, J, R, A, S, L>::updateSearchLead(const QString& text)
{
    const QString old = leadSearch.peek();
    leadSearch.set(text);
    if (old.isEmpty() && text.isEmpty())
        return;
    // The search puts inquiry paging back itself, whereas the lead date filters leave that to the
    // fetch.
    leadHasMore.set(true);
    leadPage.set(1);
    bx::startDetached(fetchLeadList(true, _listArgs(text, leadStatus.peek(), leadRange())), QStringLiteral("inquiry search"));
}

// ---- next pages ----

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadMoreJobs()
{
    // Does nothing while a next page is already loading or once the list has reported its end, so
    // callers may ask repeatedly.
    if (isLoadingMoreJobs.peek() || !jobHasMore.peek())
        co_return;
    // Asks for the page after the stored one: with jobPage at 2 it requests page 3. The stored
    // page is not changed here, and search, status and range are read again so the new page
    // belongs to the same filtered list.
    co_await fetchJobList(false, _listArgs(jobSearch.peek(), jobStatus.peek(), jobRange(), jobPage.peek() + 1));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadMoreReminders()
{
    if (isLoadingMoreReminders.peek() || !reminderHasMore.peek())
        co_return;
    co_await fetchReminderList(false, _listArgs(reminderSearch.peek(), reminderStatus.peek(), reminderRange(), reminderPage.peek() + 1));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadMoreAppointments()
{
    if (isLoadingMoreAppointments.peek() || !appointmentHasMore.peek())
        co_return;
    // False in the last place marks a next page rather than a reset; the flag follows the
    // arguments here.
    co_await fetchAppointmentList(_listArgs(appointmentSearch.peek(), appointmentStatus.peek(), appointmentRange(), appointmentPage.peek() + 1),
                                  false);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadMoreSalesmen()
{
    if (isLoadingMoreSalesmen.peek() || !salesmenHasMore.peek())
        co_return;
    co_await fetchSalesmenList(false, _listArgs(salesmenSearch.peek(), salesmenStatus.peek(), salesmenRange(), salesmenPage.peek() + 1));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::loadMoreLeads()
{
    if (isLoadingMoreLeads.peek() || !leadHasMore.peek())
        co_return;
    // A second guard, which the other lists do not have: the call goes on only if tryStart grants
    // it. The result is kept in a named local so that it lives in the coroutine frame until the
    // awaited fetch has ended; a temporary would be gone before the fetch began.
    const auto more = _moreLeads.tryStart();
    if (!more)
        co_return;
    co_await fetchLeadList(false, _listArgs(leadSearch.peek(), leadStatus.peek(), leadRange(), leadPage.peek() + 1));
}

// ---- ranges ----

#define BX_HOME_RANGE_SETTERS(Prefix, range, apply)                                                                                            \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##CustomRange(QDate start, QDate end)                            \
    {                                                                                                                                    \
        DatePresetHelper::setCustomRange(start, end, storeInto(range()));                                                               \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetToday() { DatePresetHelper::setToday(storeInto(range())); } \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetYesterday()                                               \
    {                                                                                                                                    \
        DatePresetHelper::setYesterday(storeInto(range()));                                                                             \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetLast7Days()                                               \
    {                                                                                                                                    \
        DatePresetHelper::setLast7Days(storeInto(range()));                                                                             \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetLast30Days()                                              \
    {                                                                                                                                    \
        DatePresetHelper::setLast30Days(storeInto(range()));                                                                            \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetThisMonth()                                               \
    {                                                                                                                                    \
        DatePresetHelper::setThisMonth(storeInto(range()));                                                                             \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    void GenericGarageEmpHomeController<O, J, R, A, S, L>::set##Prefix##PresetLastMonth()                                               \
    {                                                                                                                                    \
        DatePresetHelper::setLastMonth(storeInto(range()));                                                                             \
    }                                                                                                                                    \
    template <class O, class J, class R, class A, class S, class L>                                                                      \
    QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::handle##Prefix##PresetSelection(QString label)                 \
    {                                                                                                                                    \
        /* Exact labels only; anything else applies the stored range again. */                                                           \
        DatePresetHelper::applyPreset(label, storeInto(range()));                                                                        \
        co_await apply();                                                                                                                \
    }

// Each use defines seven setters, one custom and six preset, plus a handle...PresetSelection
// coroutine. The prefix is pasted into the member names, so setJobPresetToday stores into
// jobRange() and fetches nothing, while handleJobPresetSelection stores and then awaits
// applyDashboardDateFilter. All the generated names must be declared in the class. The coroutine
// takes its label by value, so the text stays valid in the frame across the await.
BX_HOME_RANGE_SETTERS(Job, jobRange, applyDashboardDateFilter)
BX_HOME_RANGE_SETTERS(Reminder, reminderRange, applyReminderDateFilter)
BX_HOME_RANGE_SETTERS(Appointment, appointmentRange, applyAppointmentDateFilter)
BX_HOME_RANGE_SETTERS(Salesmen, salesmenRange, applySalesmenDateFilter)
BX_HOME_RANGE_SETTERS(Lead, leadRange, applyLeadDateFilter)
#undef BX_HOME_RANGE_SETTERS

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::applyDashboardDateFilter()
{
    // The job dates do not go through _listArgs: they are turned to text here and handed to the
    // combined overview and jobs fetch, because this range governs both. The job search and status
    // are not passed along.
    const std::optional<QString> start = home_detail::dateText(jobStartDate.peek());
    const std::optional<QString> end = home_detail::dateText(jobEndDate.peek());
    jobHasMore.set(true);
    jobPage.set(1);
    co_await fetchOverviewAndJobs(false, start, end);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::clearDashboardDateFilter()
{
    // The range is emptied whether or not a fetch follows; the result only decides if the overview
    // and jobs need loading again.
    const bool wasSet = clearRange(jobRange());
    jobHasMore.set(true);
    jobPage.set(1);
    if (wasSet)
        co_await fetchOverviewAndJobs();
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::applyReminderDateFilter()
{
    // Both values are put back before the await, so they already fit the new range while the fetch
    // is under way.
    reminderHasMore.set(true);
    reminderPage.set(1);
    co_await fetchReminderList(true, _listArgs(reminderSearch.peek(), reminderStatus.peek(), reminderRange()));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::clearReminderDateFilter()
{
    const bool wasSet = clearRange(reminderRange());
    reminderHasMore.set(true);
    reminderPage.set(1);
    // The page has to be written out as 1 only to reach the withDates parameter behind it; false
    // leaves the dates off the request. Search and status still apply, as clearing a range leaves
    // them alone.
    if (wasSet)
        co_await fetchReminderList(true, _listArgs(reminderSearch.peek(), reminderStatus.peek(), reminderRange(), 1, false));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::applyAppointmentDateFilter()
{
    appointmentHasMore.set(true);
    appointmentPage.set(1);
    // The reset flag comes last for this fetch, and the arguments are built from the range as
    // stored at this moment, so a setter must have run before.
    co_await fetchAppointmentList(_listArgs(appointmentSearch.peek(), appointmentStatus.peek(), appointmentRange()), true);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::clearAppointmentDateFilter()
{
    const bool wasSet = clearRange(appointmentRange());
    appointmentHasMore.set(true);
    appointmentPage.set(1);
    // Reloads only when a date was really removed; the remaining search and status filters are
    // kept.
    if (wasSet)
        co_await fetchAppointmentList(_listArgs(appointmentSearch.peek(), appointmentStatus.peek(), appointmentRange(), 1, false), true);
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::applySalesmenDateFilter()
{
    salesmenHasMore.set(true);
    salesmenPage.set(1);
    // Search and status are sent with the range, so the three filters narrow the list together.
    co_await fetchSalesmenList(true, _listArgs(salesmenSearch.peek(), salesmenStatus.peek(), salesmenRange()));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::clearSalesmenDateFilter()
{
    const bool wasSet = clearRange(salesmenRange());
    salesmenHasMore.set(true);
    salesmenPage.set(1);
    if (wasSet)
        co_await fetchSalesmenList(true, _listArgs(salesmenSearch.peek(), salesmenStatus.peek(), salesmenRange(), 1, false));
}

// The inquiries' paging is put back by their reset fetch itself.
template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::applyLeadDateFilter()
{
    co_await fetchLeadList(true, _listArgs(leadSearch.peek(), leadStatus.peek(), leadRange()));
}

template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::clearLeadDateFilter()
{
    // The call in the condition also does the clearing, so it must run even if the fetch is ever
    // made unconditional.
    if (clearRange(leadRange()))
        co_await fetchLeadList(true, _listArgs(leadSearch.peek(), leadStatus.peek(), leadRange(), 1, false));
}

// Drops every reminder filter at once and reloads once. The result of clearRange is ignored
// because a search, status or selection may have been set even when no date was, so the fetch
// always runs.
template <class O, class J, class R, class A, class S, class L>
QCoro::Task<void> GenericGarageEmpHomeController<O, J, R, A, S, L>::resetReminderFilters()
{
    clearRange(reminderRange());
    selectedReminderTypes.set({});
    selectedReminderStatuses.set({});
    selectedReminderPrePost.set({});
    // Set directly rather than through updateSearchReminder, which would start a detached fetch of
    // its own beside the one awaited below.
    reminderSearch.set(QString());
    reminderStatus.set(QString());
    reminderHasMore.set(true);
    reminderPage.set(1);
    // Comes last so that the fetch starts with every filter slot already emptied; no arguments are
    // needed as no filter is left to send.
    co_await fetchReminderList(true);
}

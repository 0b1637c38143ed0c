#include "app/models/entity/employee_report_entity.h"

#include "app/models/json/record_schema.h"

namespace {
// Counts and amounts that are never empty.
constexpr auto countOrZero = bx::json::defaultIfEmpty(bx::json::numberTolerantInteger, qint64(0));
constexpr auto amountOrZero = bx::json::defaultIfEmpty(bx::json::lenientDecimal, 0.0);
} // namespace

BX_RECORD(EmployeeReportSummary,
    field("total_employee", &Self::totalEmployee, countOrZero).readFrom("total_employee", "totalEmployee"),
    field("present", &Self::present, countOrZero),
    field("absent", &Self::absent, countOrZero),
    field("total_job", &Self::totalJob, countOrZero).readFrom("total_job", "totalJob"),
    field("completed_job", &Self::completedJob, countOrZero).readFrom("completed_job", "completedJob"),
    field("pending_job", &Self::pendingJob, countOrZero).readFrom("pending_job", "pendingJob"),
    field("total_collection", &Self::totalCollection, amountOrZero).readFrom("total_collection", "totalCollection"),
    field("total_commission", &Self::totalCommission, amountOrZero).readFrom("total_commission", "totalCommission"))

BX_RECORD(EmployeeReportData,
    field("employee_id", &Self::employeeId, textOrDash).readFrom("employee_id", "id", "employeeId"),
    field("employee_name", &Self::employeeName, textOrDash).readFrom("employee_name", "name", "username"),
    field("mobile", &Self::mobile, textOrDash).readFrom("mobile", "phoneno", "phone"),
    field("email", &Self::email, textOrDash),
    field("job_title", &Self::jobTitle, textOrDash).readFrom("job_title", "designation", "role"),
    field("present_days", &Self::presentDays, countOrZero).readFrom("present_days", "present", "presentDays"),
    field("absent_days", &Self::absentDays, countOrZero).readFrom("absent_days", "absent", "absentDays"),
    field("half_days", &Self::halfDays, countOrZero).readFrom("half_days", "half_day", "halfDays"),
    field("last_activity_date", &Self::lastActivityDate, textOrDash).readFrom("last_activity_date", "lastActivityDate"),
    field("total_jobs", &Self::totalJobs, countOrZero).readFrom("total_jobs", "total_job", "totalJobs"),
    field("completed_jobs", &Self::completedJobs, countOrZero).readFrom("completed_jobs", "completed_job", "completedJobs"),
    field("pending_jobs", &Self::pendingJobs, countOrZero).readFrom("pending_jobs", "pending_job", "pendingJobs"),
    field("total_collection", &Self::totalCollection, amountOrZero).readFrom("total_collection", "collection", "totalCollection"),
    field("commission_amount", &Self::commissionAmount, amountOrZero).readFrom("commission_amount", "total_commission", "commissionAmount"),
    field("delivery_count", &Self::deliveryCount, countOrZero).readFrom("delivery_count", "deliveries", "deliveryCount"))

BX_RECORD(EmployeeReportEntity,
    field("status", &Self::status, countOrZero),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, countOrZero)
        .readFrom("total_page", "totalPage", "total_pages", "totalPages", "last_page", "lastPage"),
    field("summary", &Self::summary, tolerantNested),
    field("data", &Self::data, listOrEmptyList))

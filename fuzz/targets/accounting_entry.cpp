#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "fuzz/round_trip.h"

// An entry written back loses its voucher type and cash or bank account, so a journal's name
// from its lines becomes its party's, and a null amount reads as its default: one more round.
BX_FUZZ_RECORD(AccountingEntryEntity, bx::fuzz::Writes::SettleOnce)

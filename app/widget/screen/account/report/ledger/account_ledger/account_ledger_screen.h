#pragma once
// The account ledger page ("/accountLedger"): every account's balances; an account opens its
// own ledger.

#include <QWidget>

class AccountLedgerController;
class ReportPageFrame;

class AccountLedgerScreen : public QWidget {
    Q_OBJECT
public:
    explicit AccountLedgerScreen(QWidget* parent = nullptr);

    AccountLedgerController* controller() const { return _controller; }
    ReportPageFrame* frame() const { return m_frame; }

private:
    AccountLedgerController* _controller;
    ReportPageFrame* m_frame;
};

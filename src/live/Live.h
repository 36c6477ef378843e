#pragma once

#include <QDialog>

// Tool window that lives for the whole run, hidden until another window shows it.
class TLiveForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLiveForm(QWidget* owner);
};

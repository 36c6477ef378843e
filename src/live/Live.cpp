#include "live/Live.h"

TLiveForm* LiveForm = nullptr;

TLiveForm::TLiveForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("LiveForm");
}

#include "live/Live.h"

TLiveForm::TLiveForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("LiveForm");
}

// The progress dialog of the long operations: an activity text and a gauge.
#pragma once

#include "Controls.h"

class TPrubeh : public TForm {
public:
    TPrubeh();
    TStaticText* InfoText;
    TGauge* PrubehBar;
    // The protocol of a long operation: text, maximum, progress 0, shown without being modal.
    void Zacni(const QString& text, int maximum);
};
extern TPrubeh* Prubeh;

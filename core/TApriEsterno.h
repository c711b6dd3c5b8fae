// Hands a finished file or a web or mail address to the desktop (the spreadsheet
// program, the browser, the mail client). The program registers the desktop's
// implementation at start-up; with none registered nothing is opened, so tests
// and headless runs never start another program.
#pragma once
#include <QUrl>

class TApriEsterno {
public:
    virtual ~TApriEsterno() = default;
    virtual bool Apri(const QUrl& indirizzo) = 0;
};

// The implementation in use (borrowed; null when none is registered).
void RegistraApriEsterno(TApriEsterno* apri);
TApriEsterno* ApriEsternoRegistrato();
// Opens through the registered implementation; false when none is registered.
bool ApriEsternamente(const QUrl& indirizzo);

// The desktop's own handler of files and addresses (QDesktopServices).
class TApriConDesktop : public TApriEsterno {
public:
    bool Apri(const QUrl& indirizzo) override;
};

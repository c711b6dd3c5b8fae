// Opening a web or mail address on the desktop and downloading a file over HTTP.
#pragma once
#include <QString>

class TScaricamento;

// Only http, https and mailto addresses are opened (a link read from a
// downloaded file must not start a local program); true when it was handed on.
bool ApriUrl(const QString& Url);

// Downloads Url into NomeFile, streamed as it arrives. False, with the reason
// shown, on a network failure, an HTTP error status or a file that cannot be
// written (the previous file then stays); false too on an empty reply and on a
// reply whose text holds "NOT FOUND" in any case (that one stays written).
// Client carries the proxy and the silence allowed.
bool ScaricaFile(TScaricamento& Client, const QString& Url, const QString& NomeFile);

#include "core/TEditorOggetto.h"

#include <QHash>

namespace {
QHash<QString, TFabbricaEditor>& Fabbriche() {
    static QHash<QString, TFabbricaEditor> f;
    return f;
}
TFinestraQuadro* quadro = nullptr;
}  // namespace

void RegistraEditor(const QString& classeFinestra, TFabbricaEditor fabbrica) {
    if (fabbrica)
        Fabbriche().insert(classeFinestra.toUpper(), std::move(fabbrica));
    else
        Fabbriche().remove(classeFinestra.toUpper());
}

std::unique_ptr<TEditorOggetto> CreaEditor(const QString& classeFinestra) {
    const auto it = Fabbriche().constFind(classeFinestra.toUpper());
    return it == Fabbriche().constEnd() ? nullptr : (*it)();
}

TFinestraQuadro* FinestraQuadro() { return quadro; }
void ImpostaFinestraQuadro(TFinestraQuadro* finestra) { quadro = finestra; }

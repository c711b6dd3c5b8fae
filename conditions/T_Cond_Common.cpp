#include "conditions/T_Cond_Common.h"

#include "conditions/RegistroEditor.h"

void T_Cond_Common::ComponiNomeEsteso(const QString& percorso, const QString& nome) {
    NomeEsteso = (percorso + QLatin1Char('\\') + nome).left(255);
    NomeEsteso.remove(0, 1);
}

void T_Cond_Common::ImpostaNomeEsteso(const QString& percorso) { ComponiNomeEsteso(percorso, Nome); }

void T_Cond_Common::Modifica() { ApriEditorCondizione(*this); }

void T_Cond_Common::Assegna(const T_Cond_Common& s) {
    Attiva = s.Attiva;
    Abilitata = s.Abilitata;
    Tipo = s.Tipo;
    Nome = s.Nome;
    NomeEsteso = s.NomeEsteso;
    Variante = s.Variante;
}

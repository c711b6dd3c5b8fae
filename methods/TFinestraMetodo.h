// What a method's back-test asks of the window that runs it: to show the page
// of a faulty text, and a progress bar with a cancel button. A method with no
// window shows its messages and switches no page.
#pragma once

class TProgresso;

enum class TPaginaMetodo {
    Normali,            // "Pronostico" > "Normali"
    Condizionate,       // "Pronostico" > "Condizionate"
    Personalizzazioni,  // with the script editor focused
};

class TFinestraMetodo {
public:
    virtual ~TFinestraMetodo() = default;
    virtual void MostraPagina(TPaginaMetodo pagina) = 0;
    // The progress bar of the back-test (0..100) with its cancel; null: none.
    virtual TProgresso* Progresso() = 0;
};

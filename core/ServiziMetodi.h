// What the start-up uses of the forecast methods: it creates the current method
// and the shut-down frees it. The methods layer registers its implementation
// before the start-up; with none registered no method is created.
#pragma once

class TMetodo;

class TServiziMetodi {
public:
    virtual ~TServiziMetodi() = default;
    // The process-wide method (MetodoCorrente), made by its constructor, and
    // its release at shut-down.
    virtual TMetodo* CreaMetodo() = 0;
    virtual void DistruggiMetodo(TMetodo* metodo) = 0;
};

// Borrowed; returns the one registered before (null: none).
TServiziMetodi* ImpostaServiziMetodi(TServiziMetodi* servizi);
TServiziMetodi* ServiziMetodi();

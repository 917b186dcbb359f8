#pragma once
// The ON/OFF state of the shown panel of a list editor and the list's ON
// count, kept in step.

struct StatoPannelli {
    bool acceso = false;
    int contaON = 0;

    // 0 ON, 1 OFF: only the option not chosen changes anything.
    bool premi(int indice)
    {
        const bool on = indice == 0;
        if (on == acceso)
            return false;
        acceso = on;
        contaON += on ? 1 : -1;
        return true;
    }

    // The shown panel is being cleared: an ON one leaves the count.
    void cancella()
    {
        if (acceso)
            --contaON;
    }
};

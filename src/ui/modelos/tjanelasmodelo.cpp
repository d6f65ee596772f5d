/*
 * Keeps one owned windows object per model in a static list, found by TModelo with a linear scan.
 */
#include "ui/modelos/tjanelasmodelo.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<IJanelasModelo>>& registradas()
{
    static std::vector<std::unique_ptr<IJanelasModelo>> v;
    return v;
}
} // namespace

void TRegistroJanelasModelo::registra(IJanelasModelo* janelas)
{
    auto& v = registradas();
    // Registering a model again deletes the earlier object and puts the new one in its slot,
    // keeping the order; a model not yet registered is appended.
    for (auto& j : v)
        if (j->modelo() == janelas->modelo()) {
            j.reset(janelas);
            return;
        }
    v.emplace_back(janelas);
}

IJanelasModelo* TRegistroJanelasModelo::porModelo(TModelo modelo)
{
    for (auto& j : registradas())
        if (j->modelo() == modelo)
            return j.get();
    return nullptr;
}

QList<IJanelasModelo*> TRegistroJanelasModelo::todos()
{
    QList<IJanelasModelo*> l;
    for (auto& j : registradas())
        l << j.get();
    return l;
}

void TRegistroJanelasModelo::fechaTodos()
{
    // Entries stay registered; only their editors are closed.
    for (auto& j : registradas())
        j->fechaEditor();
}

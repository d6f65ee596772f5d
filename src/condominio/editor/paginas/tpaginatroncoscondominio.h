#pragma once

#include "ui/paginas/tpaginaporposicao.h"

#include <QHash>

class QCheckBox;
class QComboBox;

// "Configuração de categoria de troncos": per trunk, its category ("Normal",
// "Em comunicação") and, on centrals of version 3, "Habilitado" (the trunk
// enable: the trunk's ordinal on the page when enabled, FF FF when not). A
// disabled trunk keeps its stored category.
class TPaginaTroncosCondominio : public TPaginaPorPosicao
{
    Q_OBJECT
public:
    explicit TPaginaTroncosCondominio(TContextoPagina& contexto);

    // Rows for the trunk list `troncos` of cabinet `bastidor`.
    void clonaTroncos(const QStringList& troncos, int bastidor);
    // Version 3 centrals have the enable boxes.
    void setVersao3(bool v3);

    void atualizaCampos() override;
    QList<TProblemaCampo> confirma() override;

    QComboBox* categoria(int fisico) const;
    QCheckBox* habilitado(int fisico) const;

protected:
    void aoClonar() override;

private:
    bool fVersao3 = true;
    QHash<const QCheckBox*, bool> fHabilitadoMostrado;
};

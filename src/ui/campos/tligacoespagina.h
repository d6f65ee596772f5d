#pragma once

#include "ui/campos/tligacaocampo.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The bindings of one page: refresh them all from the image, commit the edited
// ones, find the control that shows a field (for a balloon).
class TLigacoesPagina : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    TLigacaoCampo* liga(const TCampo& campo, QWidget* controle);
    void limpa();

    void atualiza(const QByteArray& imagem);
    // Commits the edited fields into `edicao`; the texts refused, by key.
    QList<TProblemaCampo> confirma(TEdicaoImagem& edicao, const QByteArray& imagem);
    bool algumEditado() const;

    TLigacaoCampo* ligacao(const QString& chave) const;
    QWidget* controleDe(const QString& chave) const;
    QStringList chaves() const;
    const QList<TLigacaoCampo*>& ligacoes() const { return fLigacoes; }

private:
    QList<TLigacaoCampo*> fLigacoes;
};

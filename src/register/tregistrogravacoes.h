#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// One write to a central, as the register keeps it.
struct TGravacao
{
    QDateTime quando;
    QString usuario; // the logged-in user, or the machine's user name (CLI: "… (CLI)")
    QString cliente;
    QString modelo;
    QString acao; // "Enviar Página", "Enviar Tudo", "Enviar selecionados", "gravar (CLI)"…
    int itens = 0;
    QString resultado; // "OK" or the failure's message
};

// The record of every write to a central (table GRAVACAO). Recording never stops
// a write: without a register open, or when the row cannot be written, the entry
// goes to stderr instead.
class TRegistroGravacoes
{
public:
    static void registra(const TGravacao& g);
    // Newest first; an empty `cliente` or an invalid date leaves that filter out.
    static QList<TGravacao> lista(const QString& cliente = {}, const QDate& de = {}, const QDate& ate = {});

    // Who writes, as the shell or the CLI knows it (the user's name by default
    // is the machine's).
    static void defineQuem(std::function<QString()> quem);
    static QString quem();
    static QString usuarioDoSistema();
};

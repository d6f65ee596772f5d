#pragma once

#include "link/tnotificador.h"
#include "register/ibaseservice.h"
#include "register/tdaoregistro.h"

#include <QDebug>
#include <exception>

// Service for a record type R: builds records from text, calls a fresh data access
// object and turns every failure into the record type's message (error icon).
template <class R>
class TServicoRegistro : public IBaseService
{
public:
    // A text the register's ISO8859_1 columns cannot hold: the character and what to do.
    static constexpr const char* msgCaractereNaoGravavel =
        "O caractere %1 não pode ser gravado; use apenas letras acentuadas do português";
    // The first character of the values outside Latin-1, or an empty string.
    static QString caractereNaoGravavel(const TValores& valores)
    {
        for (const QString& v : valores)
            for (const char32_t c : v.toUcs4())
                if (c > 0xFF)
                    return QString::fromUcs4(&c, 1);
        return {};
    }

    bool criar(const TValores& e) override
    {
        if (!gravavel(e))
            return false;
        return protege(R::mensagens().criar, [&] { TDaoRegistro<R>().criar(R::deValores(e, true)); });
    }
    bool atualizar(const TValores& e) override { return atualizar(R::deValores(e, false)); }
    bool atualizar(const R& e)
    {
        if (!gravavel(e.paraValores()))
            return false;
        return protege(R::mensagens().atualizar, [&] { TDaoRegistro<R>().atualizar(e); });
    }
    bool apagar(const QString& id) override
    {
        return protege(R::mensagens().apagar, [&] { TDaoRegistro<R>().apagar(id); });
    }
    std::optional<TValores> lerPorId(const QString& id) override
    {
        std::optional<TValores> v;
        protege(R::mensagens().lerPorId, [&] {
            if (auto r = TDaoRegistro<R>().lerPorId(id))
                v = r->paraValores();
        });
        return v;
    }
    QList<TValores> lerTodos() override
    {
        QList<TValores> lista;
        const bool ok = protege(R::mensagens().lerTodos, [&] {
            for (const R& r : TDaoRegistro<R>().lerTodos())
                lista << r.paraValores();
        });
        return ok ? lista : QList<TValores>{};
    }

private:
    // Refused before the database sees it, so the cause can be named.
    static bool gravavel(const TValores& e)
    {
        const QString c = caractereNaoGravavel(e);
        if (c.isEmpty())
            return true;
        TNotificador::mensagem(QString::fromUtf8(msgCaractereNaoGravavel).arg(c), TIconeAviso::Aviso);
        return false;
    }

    template <class F>
    static bool protege(const QString& mensagem, F&& f)
    {
        QString detalhe;
        try {
            f();
            return true;
        } catch (const TErroBanco& e) {
            detalhe = e.mensagem();
        } catch (const std::exception& e) {
            detalhe = QString::fromLocal8Bit(e.what());
        }
        qWarning().noquote() << R::tabela << detalhe;
        TNotificador::mensagem(mensagem.isEmpty() ? detalhe : mensagem, TIconeAviso::Erro);
        return false;
    }
};

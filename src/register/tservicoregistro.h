#pragma once

#include "link/tnotificador.h"
#include "register/ibaseservice.h"
#include "register/tdaoregistro.h"

#include <QDebug>
#include <atomic>
#include <exception>

// Conflicts met by this process's writes: a page compares the count before and
// after its write to tell "changed by another console" from any other refusal.
class TConflitosRegistro
{
public:
    static int contagem() { return contador().load(); }
    static void conta() { ++contador(); }

private:
    static std::atomic<int>& contador()
    {
        static std::atomic<int> n{0};
        return n;
    }
};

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
    // Only at the version the user saw; a conflict is counted, not told: the page
    // asks the user again over what the other console wrote.
    bool apagar(const QString& id, int versao)
    {
        return protege(R::mensagens().apagar, [&] { TDaoRegistro<R>().apagar(id, versao); }, false);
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

    // Refused before the database sees it, so the cause can be named.
    static bool gravavel(const TValores& e)
    {
        const QString c = caractereNaoGravavel(e);
        if (c.isEmpty())
            return true;
        TNotificador::mensagem(QString::fromUtf8(msgCaractereNaoGravavel).arg(c), TIconeAviso::Aviso);
        return false;
    }

    // Runs `f`, telling a failure with `mensagem` (a conflict with its own text, or
    // only counted when `dizConflito` is false); whether it went through.
    template <class F>
    static bool protege(const QString& mensagem, F&& f, bool dizConflito = true)
    {
        QString detalhe;
        try {
            f();
            return true;
        } catch (const TErroConflito& e) {
            // Its own text: the page reloads what the other console wrote.
            TConflitosRegistro::conta();
            if (dizConflito)
                TNotificador::mensagem(e.mensagem(), TIconeAviso::Aviso);
            return false;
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

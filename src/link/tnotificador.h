#pragma once

#include <QString>
#include <QStringList>
#include <functional>

enum class TIconeAviso { Aviso, Erro, Informacao };

// Every message the user sees goes through here, so tests can read the exact text
// and the CLI can print it. Texts keep "\r" as the line break.
class INotificador
{
public:
    virtual ~INotificador() = default;
    // Message box captioned TNotificador::tituloAtual() ("Aviso do sistema" by
    // default) with one OK button.
    virtual void mensagem(const QString& texto, TIconeAviso icone = TIconeAviso::Aviso) = 0;
    // Yes/No question, "No" as the default answer.
    virtual bool pergunta(const QString& texto) = 0;
    // A question with its own buttons (captions in order); the index chosen,
    // `padrao` when the box is closed. By default: `padrao`.
    virtual int escolha(const QString& texto, const QStringList& opcoes, int padrao) { return padrao; }
    // The same question for code that runs inside the link's dispatch: the answer
    // comes to `resposta` later, once the dispatch has returned, so nothing waits
    // for the user inside it. By default asked and answered at once.
    virtual void perguntaDepois(const QString& texto, std::function<void(bool)> resposta)
    {
        const bool sim = pergunta(texto);
        if (resposta)
            resposta(sim);
    }
};

class TNotificador
{
public:
    static constexpr const char* titulo = "Aviso do sistema";
    // The caption of the messages shown now: `titulo`, or a window's own while a
    // TTituloAviso of it lives (the window speaks in its own name).
    static QString tituloAtual();
    class TTituloAviso
    {
    public:
        explicit TTituloAviso(const QString& titulo);
        ~TTituloAviso();
        TTituloAviso(const TTituloAviso&) = delete;
        TTituloAviso& operator=(const TTituloAviso&) = delete;

    private:
        QString fAnterior;
    };
    // The installed notifier; a stderr one until someone installs another.
    static INotificador& instancia();
    // Does not take ownership; nullptr puts the stderr one back.
    static void define(INotificador* n);
    static void mensagem(const QString& texto, TIconeAviso icone = TIconeAviso::Aviso)
    {
        instancia().mensagem(texto, icone);
    }
    static bool pergunta(const QString& texto) { return instancia().pergunta(texto); }
    static int escolha(const QString& texto, const QStringList& opcoes, int padrao)
    {
        return instancia().escolha(texto, opcoes, padrao);
    }
    static void perguntaDepois(const QString& texto, std::function<void(bool)> resposta)
    {
        instancia().perguntaDepois(texto, std::move(resposta));
    }
};

// Prints to stderr and answers "No": the default, and what the CLI uses.
class TNotificadorTexto : public INotificador
{
public:
    void mensagem(const QString& texto, TIconeAviso icone) override;
    bool pergunta(const QString& texto) override;
};

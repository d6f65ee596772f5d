#pragma once

#include <QList>
#include <QString>
#include <array>

// The shell actions a permission string allows or blocks, and the rules of the
// string: one "T" (allowed) or "F" (blocked) per leaf of the permission tree,
// 100 characters in all; characters past the tree's leaves are kept untouched.
class TPermissoes
{
public:
    struct TAcao
    {
        const char* categoria; // root node
        const char* legenda;   // leaf
        const char* nome;      // the action's object name
    };
    // The shell's main action list, in order.
    static constexpr std::array<TAcao, 7> acoes{{
        {"Configurações", "Opções", "actOpcoes"},
        {"Segurança", "Usuários", "actUsuario"},
        {"Segurança", "Grupo de Usuários", "actGrupo"},
        {"Segurança", "Permissões de Usuário", "actPermissoesUsuario"},
        {"Segurança", "Permissões de Grupo", "actPermissoesGrupo"},
        {"Arquivo", "Clientes", "actClientes"},
        {"Arquivo", "Sair", "actSair"},
    }};

    static constexpr int tamanho = 100;
    static constexpr int estadoBloqueado = 1;
    static constexpr int estadoLiberado = 2;

    // A root node and its leaves (indices into `acoes`).
    struct TCategoria
    {
        QString texto;
        QList<int> acoes;
    };
    // Root nodes in order of first appearance, each action under its category.
    static QList<TCategoria> arvore();
    // Indices into `acoes` in tree order: leaf i owns character i + 1.
    static QList<int> folhasEmOrdem();

    // A new record's string: every position blocked.
    static QString permissaoNova();
    // State image of each of `folhas` leaves: blocked for an empty string, else
    // allowed exactly where the character is "T".
    static QList<int> estadosDaPermissao(const QString& permissao, int folhas);
    // One "T" (allowed) or "F" per state.
    static QString permissaoDosEstados(const QList<int>& estados);
    // `nova` over the first characters of `antiga`, the rest of `antiga` kept;
    // a shorter old string is filled up with "F" to the full length.
    static QString mesclaPermissao(const QString& antiga, const QString& nova);
};

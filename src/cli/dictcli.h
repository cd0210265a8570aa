#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CClock;

// zorvik-dict, the command-line dictionary tool: create, info, export, import,
// append, delete, check, and building sound and picture packs. Output is collected and handed out
// only when the command succeeds, so a failed command prints one error line and nothing else.
class CDictCli {
public:
    explicit CDictCli(const CClock* clock = nullptr);

    // Runs one command line (without the program name); returns the exit code.
    int Run(const QStringList& args);
    // The same for the bytes of the arguments as the system gives them: an
    // argument that is not valid UTF-8 is refused, not altered.
    int Run(const QList<QByteArray>& args);

    const QByteArray& Output() const { return m_out; }
    const QByteArray& Errors() const { return m_err; }

    static QString Usage();

private:
    struct Options {
        QStringList positional;
        QString name;
        bool hasName = false;
        QString languages;
        bool hasLanguages = false;
        QString category;
        bool hasCategory = false;
        bool force = false;
        bool translations = false;
    };

    bool Parse(const QStringList& args, Options& options);
    bool ParseLanguages(const Options& options, int languages[3]);
    int Error(const QString& text, int code = 1);
    void Print(const QString& text);

    int Create(const Options& options);
    int Info(const Options& options);
    int Export(const Options& options);
    int Import(const Options& options);
    int Append(const Options& options);
    int Delete(const Options& options);
    int Check(const Options& options);
    int Sounds(const Options& options);
    int Pictures(const Options& options);

    const CClock* m_clock;
    QByteArray m_out;
    QByteArray m_err;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CatalogueService.h"
#include "catalogue/TagProcess.h"
#include "translations/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using namespace zib;

Q_LOGGING_CATEGORY(log, "zib.catalogue")

enum ExitCode { Done = 0, Failed = 1, WrongUsage = 2 };

constexpr std::chrono::minutes indexingPause{10};
constexpr quint16 usualPort = 8344;
/// A twentieth of one processor, so that no fan is heard; whoever asks for a song does not wait for its turn.
constexpr DemoCatalogue::Pace renderingPace{.first = std::chrono::seconds(20), .rest = 20};

struct ServeOptions {
    QString bind;
    quint16 port = usualPort;
    std::optional<int> listenDescriptor;
    QList<QByteArray> musicFolders;
    QString dataFolder;
    QString playlistDatabase;
    QString publicUrl;
    int requestsPerMinute = 0;
    bool untilStdinCloses = false;
};

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(zib_catalogue)
};

int complain(int code, const QString& text)
{
    std::fprintf(stderr, "zib-catalogue: %s\n", qUtf8Printable(text));
    return code;
}

void defineOptions(QCommandLineParser& parser)
{
    const auto option = [&parser](const char* name, const QString& text, const char* value = "",
                                  const QString& usual = {}) {
        parser.addOption({QLatin1String(name), text, QLatin1String(value), usual});
    };
    parser.setApplicationDescription(Texts::tr("The song-search service of Zib: finds and streams demo "
                                               "songs and the songs of your own music folders."));
    parser.addPositionalArgument(QStringLiteral("serve"), Texts::tr("Answer requests until told to stop."));
    option("port", Texts::tr("Listen on port N; 0 takes a free one."), "N", QString::number(usualPort));
    option("bind",
           Texts::tr(
               "Listen on this numeric address. Others than 127.0.0.1 and ::1 can be reached from outside."),
           "ADDRESS", QStringLiteral("127.0.0.1"));
    option("listen-fd",
           Texts::tr("Take over this descriptor of a listening socket, in place of --port and --bind."),
           "FD");
    option("music", Texts::tr("Index the songs in this folder; may stand several times."), "DIR");
    option("data", Texts::tr("Keep the index and the demo songs in this folder."), "DIR");
    option("database",
           Texts::tr("Keep the published playlists on this PostgreSQL server, which several services may "
                     "share, in place "
                     "of a file in the data folder."),
           "postgresql://USER:PASSWORD@HOST/NAME");
    option("public-url",
           Texts::tr(
               "The pages' public addresses begin with this. A proxy on this machine then tells the clients' "
               "addresses in X-Forwarded-For."),
           "URL");
    option("rate",
           Texts::tr(
               "What each address may ask about playlists a minute; publishing counts 20; 0 for no bound."),
           "N", QStringLiteral("1200"));
    option("until-stdin-closes",
           Texts::tr("Stop when standard input closes, as it does when the parent process ends."));
    parser.addHelpOption();
    parser.addVersionOption();
}

tl::expected<int, QString> number(const QCommandLineParser& parser, const char* option, int greatest)
{
    bool valid = false;
    const QString text = parser.value(QLatin1String(option));
    const int value = text.toInt(&valid);
    if (!valid || value < 0 || value > greatest)
        return tl::unexpected(
            Texts::tr("--%1 %2: not a number from 0 to %3").arg(QLatin1String(option), text).arg(greatest));
    return value;
}

tl::expected<ServeOptions, QString> parsedOptions(const QCommandLineParser& parser)
{
    ServeOptions options;
    options.bind = parser.value(QStringLiteral("bind"));
    const auto port = number(parser, "port", 65535);
    if (!port)
        return tl::unexpected(port.error());
    options.port = quint16(*port);
    if (parser.isSet(QStringLiteral("listen-fd"))) {
        const auto descriptor = number(parser, "listen-fd", 1 << 20);
        if (!descriptor)
            return tl::unexpected(descriptor.error());
        options.listenDescriptor = *descriptor;
    }
    for (const auto& folder : parser.values(QStringLiteral("music"))) {
        const QFileInfo info(folder);
        if (!info.isDir())
            return tl::unexpected(Texts::tr("--music %1: no such folder").arg(folder));
        options.musicFolders.append(QFile::encodeName(info.canonicalFilePath()));
    }
    options.dataFolder = parser.value(QStringLiteral("data"));
    if (options.dataFolder.isEmpty())
        options.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/zib-catalogue");
    const auto rate = number(parser, "rate", 1 << 30);
    if (!rate)
        return tl::unexpected(rate.error());
    options.requestsPerMinute = *rate;
    options.playlistDatabase = parser.value(QStringLiteral("database"));
    if (options.playlistDatabase.isEmpty())
        options.playlistDatabase = options.dataFolder + QStringLiteral("/playlists.sqlite");
    else if (!Database::isServer(options.playlistDatabase))
        return tl::unexpected(Texts::tr("--database: not an address that begins with postgresql://"));
    options.publicUrl = parser.value(QStringLiteral("public-url"));
    while (options.publicUrl.endsWith(u'/'))
        options.publicUrl.chop(1);
    options.untilStdinCloses = parser.isSet(QStringLiteral("until-stdin-closes"));
    return options;
}

/// Every connection and every file being sent takes a descriptor.
void allowManyDescriptors()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 8192);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// SIGTERM and SIGINT as a descriptor; blocked before any thread starts, so that no thread dies of them.
int stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

/// Runs the event loop until a signal, or the end of standard input when that is asked for.
void waitUntilTold(int signals, bool untilStdinCloses)
{
    QSocketNotifier stopSignal(signals, QSocketNotifier::Read);
    QObject::connect(&stopSignal, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    input.setEnabled(untilStdinCloses);
    QObject::connect(&input, &QSocketNotifier::activated, qApp, [] {
        char ignored[256];
        if (::read(STDIN_FILENO, ignored, sizeof ignored) <= 0)
            QCoreApplication::quit();
    });
    QCoreApplication::exec();
}

int serve(const ServeOptions& options, int signals)
{
    allowManyDescriptors();
    if (!QDir().mkpath(options.dataFolder))
        return complain(Failed, Texts::tr("cannot make the folder %1").arg(options.dataFolder));
    auto database =
        Database::open(options.dataFolder + QStringLiteral("/catalogue.sqlite"), SongIndex::schema());
    if (!database)
        return complain(Failed, database.error());
    auto playlists = Database::open(options.playlistDatabase, PlaylistStore::schema());
    if (!playlists)
        return complain(Failed, playlists.error());
    auto socket = options.listenDescriptor ? ListeningSocket::adopt(*options.listenDescriptor)
                                           : ListeningSocket::open(options.bind, options.port);
    if (!socket)
        return complain(Failed, socket.error());
    const QString url = socket->url();

    DemoCatalogue demo(options.dataFolder + QStringLiteral("/demo"));
    CatalogueService service(demo, *database, CoverProcess(QCoreApplication::applicationFilePath()));
    service.offerPlaylists(PlaylistService(PlaylistStore(std::move(*playlists)),
                                           PlaylistReading(QCoreApplication::applicationFilePath()),
                                           options.publicUrl),
                           options.requestsPerMinute);
    HttpServer::Limits limits;
    limits.behindProxy = !options.publicUrl.isEmpty();
    const auto server = HttpServer::start(std::move(*socket), service, limits);
    if (!server)
        return complain(Failed, Texts::tr("cannot start the server"));
    std::printf("listening %s\n", qUtf8Printable(url));
    std::fflush(stdout);

    service.keepIndexed(
        options.musicFolders,
        [](std::stop_token stop) {
            return std::make_unique<TagProcess>(QCoreApplication::applicationFilePath(), std::move(stop));
        },
        indexingPause);
    demo.renderAll(
        [](int done, int total) {
            if (done == total || done % 10 == 0)
                qCInfo(log).noquote() << QStringLiteral("demo songs: %1 of %2 rendered").arg(done).arg(total);
        },
        renderingPace);
    waitUntilTold(signals, options.untilStdinCloses);
    server->quiesce();
    demo.stop();
    return Done;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "read-tags")
        return TagProcess::run();
    if (argc == 3 && std::string_view(argv[1]) == "read-cover")
        return CoverProcess::run(argv[2]);
    if (argc == 2 && std::string_view(argv[1]) == "read-playlist")
        return PlaylistReading::run();
    const int signals = stopSignals();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zib-catalogue"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZIB_VERSION));
    installTranslations(QLocale::system().uiLanguages());

    QCommandLineParser parser;
    defineOptions(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return complain(WrongUsage, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Done);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (parser.positionalArguments() != QStringList{QStringLiteral("serve")})
        return complain(WrongUsage, Texts::tr("say \"zib-catalogue serve\", or --help to see the options"));
    const auto options = parsedOptions(parser);
    return options ? serve(*options, signals) : complain(WrongUsage, options.error());
}

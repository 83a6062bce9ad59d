/*
 * Supplies the command-line part for remote exports and remote identification: the comma-joined
 * names of the export formats, the usage lines for these options, and a parser that can be tried
 * on each argument. ParseRemoteOption changes only out.identify and out.identifyDbs. It moves i
 * itself when an option takes a value. A return of 0 leaves i and out untouched, so the argument
 * can still be offered to other parsers.
 */
#include "remote_options.h"

#include <string_view>

namespace vireo::cli {

// Follows the order of kRemoteFormats, with ", " only between names; an empty array gives an empty
// string.
std::string RemoteFormatList() {
    std::string list;
    for (RemoteFormat f : kRemoteFormats) {
        if (!list.empty()) list += ", ";
        list += RemoteFormatName(f);
    }
    return list;
}

// The first lines carry no option name and begin with "or", so they read as the continuation of a
// usage line that comes before them.
std::string RemoteUsageText() {
    return "                       or for the tools that send them: lircd (a lircd.conf; captures of a\n"
           "                       known shape become coded remotes, the rest raw codes), broadlink (JSON\n"
           "                       of base64 packets), arduino (IRremote), esp8266 (IRremoteESP8266),\n"
           "                       esphome (remote_transmitter YAML), tasmota (IRsend) or irdb (CSV)\n"
           "  --identify           each JSON line names the remotes that send the capture: \"remotes\",\n"
           "                       the best five of maker, model, button and score; the index of remote\n"
           "                       files is built once and kept under $XDG_CACHE_HOME/vireo; the Debian\n"
           "                       databases, or the folders $VIREO_REMOTE_DATABASES names (':' between)\n"
           "  --identify-db DIR    also index the LIRC configurations, Flipper .ir files, kernel .toml\n"
           "                       keymaps and irdb CSV files under DIR (may be given more than once;\n"
           "                       implies --identify)\n";
}

int ParseRemoteOption(int argc, char** argv, int& i, Options& out, std::string& error) {
    const std::string_view arg = argv[i];
    if (arg == "--identify") {
        out.identify = true;
        return 1;
    }
    if (arg == "--identify-db") {
        // The folder must be the next argument; with none left, -1 is returned and i is not moved.
        if (i + 1 >= argc) {
            error = "--identify-db needs a folder";
            return -1;
        }
        // Pre-increment puts i on the folder, so the caller's loop step lands past it. Folders
        // pile up in the order given, and each one also turns identification on.
        out.identifyDbs.push_back(argv[++i]);
        out.identify = true;
        return 1;
    }
    return 0;
}

}  // namespace vireo::cli

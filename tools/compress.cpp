// compress FILE...: writes the SZDD-compressed copy of each FILE beside it,
// under its name with the last character replaced by "_" (LIESMICH.TXT
// becomes LIESMICH.TX_), and records that character in the header, so the
// expander gives the file back under its own name.

#include "szdd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target first and renames, so a failed run leaves no
// half-written file under the compressed name.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    const std::string temporary = path + ".tmp~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int compressOne(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const unsigned char last = name.empty() ? 0 : static_cast<unsigned char>(name.back());
    if (name.empty() || last == '_' || last == '.' || last >= 0x80) {
        std::fprintf(stderr,
                     "compress: %s: the last character of the name must be a plain "
                     "character other than \"_\" and \".\"\n",
                     path.c_str());
        return 1;
    }
    std::vector<std::uint8_t> data;
    if (!readFile(path, data)) {
        std::fprintf(stderr, "compress: %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    if (data.size() > 0xFFFFFFFFu) {
        std::fprintf(stderr, "compress: %s: larger than 4 GiB\n", path.c_str());
        return 1;
    }
    const std::string target = path.substr(0, path.size() - 1) + "_";
    if (!writeFile(target, szdd::compress(data, last))) {
        std::fprintf(stderr, "compress: %s: cannot write\n", target.c_str());
        return 1;
    }
    // The compressed copy keeps the permissions, so a program stays a program.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        ::chmod(target.c_str(), info.st_mode & 07777);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: compress FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i)
        status |= compressOne(argv[i]);
    return status;
}

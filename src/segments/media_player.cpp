/*
 * Finds and starts the program that plays a segment's music. FindPlayerOnPath looks for each name
 * of a fixed list in the folders of a PATH-style string, and ChooseMediaPlayer lets a configured
 * path win over what was found. AtPath turns the chosen path into an absolute program, its file
 * name and its folder. StartMusic launches that program with posix_spawn and records the child's
 * process id in the shared PlayControl, and it refuses a second start while that id is nonzero.
 */
#include "segments/media_player.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ravix {
namespace {

// The order is the preference: every folder is tried for the first name before any folder is tried
// for the second.
constexpr const char* kCommonPlayers[] = {"mpv", "mplayer", "cvlc", "ffplay", "mpg123", "paplay"};

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool IsExecutableFile(const std::filesystem::path& path) {
  return IsFile(path) && access(path.c_str(), X_OK) == 0;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // When the current folder cannot be read, the path is kept as given rather than failing.
  return error ? path : absolute;
}

// Closes the spawn attributes whatever way the start goes.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

}  // namespace

MediaPlayer MediaPlayer::AtPath(const std::filesystem::path& program) {
  const std::filesystem::path absolute = Absolute(program);
  return MediaPlayer{absolute, absolute.filename().string(), absolute.parent_path()};
}

std::optional<MediaPlayer> FindPlayerOnPath(std::string_view searchPath) {
  for (const char* name : kCommonPlayers) {
    std::string_view rest = searchPath;
    while (true) {
      // Empty pieces, as in "/bin::/usr/bin" or a leading colon, are skipped rather than read as
      // the current folder; the last piece has no colon, so find gives npos, substr takes the rest
      // and the loop ends once that piece is checked.
      const auto colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      if (!folder.empty()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (IsExecutableFile(candidate))
          return MediaPlayer::AtPath(candidate);
      }
      if (colon == std::string_view::npos)
        break;
      rest = rest.substr(colon + 1);
    }
  }
  return std::nullopt;
}

std::optional<MediaPlayer> FindPlayerOnPath() {
  const char* path = std::getenv("PATH");
  // An unset PATH is searched as an empty string, which yields no player.
  return FindPlayerOnPath(path ? path : "");
}

std::optional<MediaPlayer> ChooseMediaPlayer(const std::string& mediaPlayerPath,
                                             const std::optional<MediaPlayer>& found) {
  if (mediaPlayerPath.empty())
    return found;
  // A file without execute permission is taken only when nothing else was found, so the later
  // start fails with a reported error instead of playing no music.
  if (IsExecutableFile(mediaPlayerPath) || (!found && IsFile(mediaPlayerPath)))
    return MediaPlayer::AtPath(mediaPlayerPath);
  return found;
}

MusicStart StartMusic(PlayControl& control, const MediaPlayer& player,
                      const std::filesystem::path& musicFile) {
  // A nonzero musicProcess means a player is already running; like a missing name or file, it
  // returns started false with an empty error.
  if (player.name.empty() || musicFile.empty() ||
      control.musicProcess.load(std::memory_order_relaxed) != 0) {
    return {};
  }
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (!player.folder.empty())
    posix_spawn_file_actions_addchdir_np(&setup.actions, player.folder.c_str());
  // The player starts with no signal blocked and default handlers, whatever
  // the starting thread had.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The handling of SIGKILL and SIGSTOP cannot be changed, so they are taken out of the set that
  // is reset to default.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // argv needs non-const char pointers, so both strings are copied into locals that outlive the
  // spawn call; argv[0] is the player's file name.
  std::string name = player.name;
  std::string music = Absolute(musicFile).string();
  char* argv[] = {name.data(), music.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, player.program.c_str(), &setup.actions, &setup.attributes,
                                    argv, environ);
      error != 0) {
    return {false, "cannot start the media player " + player.program.string() + ": " +
                       std::strerror(error)};
  }
  // Only a successful spawn sets musicProcess, so a failed start leaves later starts possible.
  control.musicProcess.store(pid, std::memory_order_relaxed);
  return {true, {}};
}

}  // namespace ravix

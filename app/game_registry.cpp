// The game's component table; filled as the game's components are written.
namespace rc {
void registerGameTypes() {}
}  // namespace rc

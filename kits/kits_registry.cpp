// The kits' component table; filled as the kits are written.
namespace rc {
void registerKitTypes() {}
}  // namespace rc

// Keeps the pay library non-empty until its first procedure lands.
namespace pay_anchor {
int anchor() { return 0; }
}  // namespace pay_anchor

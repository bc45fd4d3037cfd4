# The game's one reverse-DNS id on the desktop: the name of its desktop entry, of its
# AppStream metadata and of its icon. The project owns no domain, and an id below a
# domain or a hosting account (io.github.NAME) would claim a name somebody else may hold.
# "invalid" is reserved by RFC 2606 and RFC 6761 and can never be anybody's domain.
# Once the project has a home of its own, this line is the one to change.
set(GELASSENIX_APP_ID invalid.gelassenix.Gelassenix)

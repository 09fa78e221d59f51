# Who the program is to the desktop, in one place: the code (src/core/desktop), the desktop
# entry, the icons, the metainfo and the MIME type take these.
# Lower case, as the desktop entry's name and AppStream want it; the project's home page,
# read backwards.
set(QUILLON_APPLICATION_ID org.example.quillon CACHE STRING "the reverse-DNS id of the desktop entry, icon and metainfo")
# The type of the session files that 保存图集… writes and the desktop entry opens.
set(QUILLON_SESSION_TYPE application/x-quillon-session)

// The page's service worker: phone browsers show reminders only through one, and a
// tap on a reminder brings the game forward.
self.addEventListener('install', function () { self.skipWaiting(); });
self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });
self.addEventListener('notificationclick', function (event) {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: 'window' }).then(function (windows) {
    if (windows.length > 0) return windows[0].focus();
    return self.clients.openWindow('./index.html');
  }));
});

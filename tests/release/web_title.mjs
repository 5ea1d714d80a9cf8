// The page of the web zip, unpacked into a folder, served over HTTP as a game
// portal serves it and opened in Debian's Chromium: its first frame comes and
// the title is drawn, with no error in the page.
//
//   node web_title.mjs FOLDER
import path from 'node:path';

import {closeGames, launchBrowser, openGame, shot, startServer, titleShown, waitFor} from
    '../web/lib/harness.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node web_title.mjs FOLDER');
  process.exit(2);
}
const server = await startServer(path.resolve(folder));
const browser = await launchBrowser();
try {
  const {page, pageErrors} = await openGame(browser, server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)), 20);
  if (pageErrors.length > 0) throw new Error(`errors in the page: ${pageErrors.join('; ')}`);
  const files = server.served.map((file) => file.name).join(' ');
  console.log(`-- the title in Chromium; served ${files}`);
  await closeGames();
} finally {
  await browser.close();
  await server.close();
}

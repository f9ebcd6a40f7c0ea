// Signing a new account up through the sign-in screen, as a user does: shared by the end-to-end
// suites and the benchmarks that drive `./run web`.

/**
 * @param {import('playwright-core').Page} page
 * @param {string} email
 * @param {string} password
 */
export async function fillSignUpForm(page, email, password) {
  await page.getByRole('button', { name: 'Crea account' }).click();
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.getByLabel('Conferma password').fill(password);
  await page.locator('[data-role="signup-age"]').check();
  const terms = page.locator('[data-role="terms-accept"]');
  if (await terms.count()) await terms.check();
  await page.locator('form[data-mode="signup"] button[type="submit"]').click();
}

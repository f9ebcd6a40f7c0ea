import type { Page } from 'playwright-core';

export function fillSignUpForm(page: Page, email: string, password: string): Promise<void>;

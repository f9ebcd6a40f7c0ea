// English help for the account area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Account',
  intro: 'Your personal details, your password and the sessions open on other devices.',
  features: {
    'account.personal-data': {
      title: 'Update your name, phone and job title',
      where: 'Start page › account menu › “Account” › “Personal data”',
      text: 'Your name, phone and role are shown to colleagues in your organizations and in the history of shared projects. Edit the fields and press “Save changes”; the email and account ID are read-only.',
      keywords: ['profile', 'name', 'phone', 'job title', 'personal details', 'my account'],
    },
    'account.change-password': {
      title: 'Change your password',
      where: 'Start page › account menu › “Account” › “Change password”',
      text: 'Enter your current password and the new one twice. Other sessions stay signed in: if you think someone knows the old password, sign out of your other devices as well.',
      keywords: ['password', 'change password', 'security', 'credentials', 'new password', 'login'],
    },
    'account.sign-out': {
      title: 'Sign out, here or on all your other devices',
      where: 'Start page › account menu › “Sign out”; for the others: “Account” › “Sign out of other devices”',
      text: '“Sign out” ends the session on this device and goes back to the sign-in screen: local projects stay, cloud projects are there again at your next sign-in. “Sign out of other devices” signs out every other computer or browser where you used Quorl and keeps this one signed in: useful after losing a laptop.',
      keywords: ['sign out', 'log out', 'logout', 'switch user', 'end session', 'other devices', 'log out everywhere', 'sessions', 'lost laptop', 'security'],
    },
    'account.privacy': {
      title: 'Read privacy and terms, or close your account',
      where: 'Start page › account menu › “Account” › “Privacy and terms”',
      text: 'Gathers the legal documents, your rights over your data and account closure.',
      keywords: ['privacy', 'terms', 'gdpr', 'personal data', 'close account', 'legal', 'delete account', 'cancel subscription'],
    },
    'account.remove-device-data': {
      title: 'Remove Quorl’s data from this device',
      where: 'Start page › account menu › “Account” › “Remove Quorl data from this device”',
      text: 'Deletes Quorl’s local projects, drafts and preferences from this computer, for instance before handing back a laptop. It first checks what exists only here: anything not in the cloud is lost.',
      keywords: ['delete data', 'shared computer', 'clean up', 'return laptop', 'privacy', 'reset'],
    },
    'account.sign-up': {
      title: 'Create a Quorl account',
      where: 'Sign-in screen › “Create account”',
      text: 'Enter your email and the password twice, confirm you are at least 18 and, when asked, accept the current terms of use: without these steps the button creates no account. You then land on the start page.',
      keywords: ['sign up', 'register', 'new account', 'first time', 'create user', 'terms of use', 'email'],
    },
    'account.forgot-password': {
      title: 'Get back in if you forgot your password',
      where: 'Sign-in screen › “Forgot password?” › “Send instructions”',
      text: 'Enter the account’s email: if it is registered you receive a message with a link to choose a new password. For privacy the screen answers the same way even when the address does not exist; check your spam folder too.',
      keywords: ['forgot password', 'recovery', 'reset password', 'sign in', 'email', 'login'],
    },
    'account.stay-signed-in': {
      title: 'Stay signed in between sessions',
      where: 'Sign-in screen › “Stay signed in”',
      text: 'With the option on, Quorl remembers your sign-in after the window is closed. On a shared computer leave it off: the session ends with the tab or window.',
      keywords: ['stay signed in', 'remember me', 'login', 'shared computer', 'session', 'security'],
    },
  },
};

export default content;

// Fixed settings of the page.

// The product's web site, linked from the Dashboard's welcome card; the window shell opens it in the user's browser.
export const productSiteUrl = 'https://quillmarsh.app/';
